<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>澜岳设备配置工具</source>
        <translation>Config Tool</translation>
    </message>
    <message>
        <source>雷达搜索配置</source>
        <translation>Radar Search Tool</translation>
    </message>
    <message>
        <source>雷达批量处理</source>
        <translation>Device Batch Processing</translation>
    </message>
    <message>
        <source>绑定IP：</source>
        <translation>Binding IP address:</translation>
    </message>
    <message>
        <source>旧协议</source>
        <translation>Old protocol</translation>
    </message>
    <message>
        <source>新协议</source>
        <translation>New protocol</translation>
    </message>
    <message>
        <source>新协议支持IPV6</source>
        <translation>The new protocol supports IPV6</translation>
    </message>
    <message>
        <source>筛选IP：</source>
        <translation>Filter IP:</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>手动添加设备</source>
        <translation>Add devices manually</translation>
    </message>
    <message>
        <source>导出参数</source>
        <translation>Export parameters</translation>
    </message>
    <message>
        <source>导入参数到雷达</source>
        <translation>Import parameters to radar</translation>
    </message>
    <message>
        <source>加载显示参数</source>
        <translation>Load parameters of display</translation>
    </message>
    <message>
        <source>导出设备信息</source>
        <translation>ExportDeviceInfo</translation>
    </message>
    <message>
        <source>更新日志</source>
        <translation>Update log</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network parameters</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>网关:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>命名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>目标数据格式:</source>
        <translation>Target data format:</translation>
    </message>
    <message>
        <source>协议类型:</source>
        <translation>Protocol type:</translation>
    </message>
    <message>
        <source>IPV6地址:</source>
        <translation>IPV6 address:</translation>
    </message>
    <message>
        <source>IPV6子网掩码:</source>
        <translation>IPV6 subnet mask:</translation>
    </message>
    <message>
        <source>IPV6网关:</source>
        <translation>IPV6 gateway:</translation>
    </message>
    <message>
        <source>摄像头个数:</source>
        <translation>Camera Count:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>修改网络参数</source>
        <translation>Modify network parameters</translation>
    </message>
    <message>
        <source>固化网络参数</source>
        <translation>Cured network parameters</translation>
    </message>
    <message>
        <source>制造商标识:</source>
        <translation>Manufacturer identification:</translation>
    </message>
    <message>
        <source>修改单板参数</source>
        <translation>Modifying Board Parameters</translation>
    </message>
    <message>
        <source>固化单板参数</source>
        <translation>Cured board parameter</translation>
    </message>
    <message>
        <source>摄像头参数</source>
        <translation>Camera Parameter</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation>New Update Protocol</translation>
    </message>
    <message>
        <source>快速升级</source>
        <translation>Fast upgrade mode</translation>
    </message>
    <message>
        <source>升级单板</source>
        <translation>Upgrade board</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operate</translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation>Azimuth:</translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation>Radar roll angle:</translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation>Radar pitch angle:</translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation>Radar longitude:</translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation>Radar latitude:</translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>GPS锁定标志</source>
        <translation>GPS lock sign</translation>
    </message>
    <message>
        <source>获取GPS位置</source>
        <translation>Get GPS position</translation>
    </message>
    <message>
        <source>旧端口</source>
        <translation>Old Port</translation>
    </message>
    <message>
        <source>新端口</source>
        <translation>New Port</translation>
    </message>
    <message>
        <source>打开SSH</source>
        <translation>Open SSH</translation>
    </message>
    <message>
        <source>关闭SSH</source>
        <translation>Close SSH</translation>
    </message>
    <message>
        <source>雷达重启</source>
        <translation>Radar Reboot</translation>
    </message>
    <message>
        <source>设备IP</source>
        <translation>Device IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gataway</translation>
    </message>
    <message>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>协议类型</source>
        <translation>Protocol type</translation>
    </message>
    <message>
        <source>目标数据格式</source>
        <translation>Target data format</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>命名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>TessaroNXK协议</source>
        <translation>Tessaro NXK Protocol</translation>
    </message>
    <message>
        <source>Orvane协议</source>
        <translation>Orvane protocol</translation>
    </message>
    <message>
        <source>未知：%1</source>
        <translation>Unknown:%1</translation>
    </message>
    <message>
        <source>目标格式%1</source>
        <translation>Target data packet%1</translation>
    </message>
    <message>
        <source>目标数据包0</source>
        <translation>Target data packet 0</translation>
    </message>
    <message>
        <source>目标数据包1</source>
        <translation>Target data packet 1</translation>
    </message>
    <message>
        <source>目标数据包2</source>
        <translation>Target data packet 2</translation>
    </message>
    <message>
        <source>目标数据包3</source>
        <translation>Target data packet 3</translation>
    </message>
    <message>
        <source>目标数据包4</source>
        <translation>Target data packet 4</translation>
    </message>
    <message>
        <source>目标数据包5</source>
        <translation>Target data packet 5</translation>
    </message>
    <message>
        <source>目标数据包6</source>
        <translation>Target data packet 6</translation>
    </message>
    <message>
        <source>目标数据包7</source>
        <translation>Target data packet 7</translation>
    </message>
    <message>
        <source>目标数据包%1</source>
        <translation>Target data packet %1</translation>
    </message>
    <message>
        <source>_客户版</source>
        <translation>_UserVersion</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>IPV6 地址无效</source>
        <translation>Invalid IPV6 address</translation>
    </message>
    <message>
        <source>IPV6 网关无效</source>
        <translation>Invalid IPV6 gateway</translation>
    </message>
    <message>
        <source>IPV6 前缀长度无效：须为 0 到 128 的整数</source>
        <translation>Invalid IPV6 prefix length: it must be a whole number from 0 to 128</translation>
    </message>
    <message>
        <source>IPV4 地址不能为空或 0.0.0.0</source>
        <translation>The IPV4 address cannot be empty or 0.0.0.0</translation>
    </message>
    <message>
        <source>IPV4 地址无效：须为其子网内的主机地址，不能是子网的网络地址或广播地址、0.x.x.x 或 224.0.0.0 及以上的地址</source>
        <translation>Invalid IPV4 address: it must be a host address of its subnet, not the subnet's network or broadcast address, 0.x.x.x, or 224.0.0.0 and above</translation>
    </message>
    <message>
        <source>子网掩码无效：须为连续的 1 后接连续的 0，且不能是 0.0.0.0</source>
        <translation>Invalid subnet mask: it must be ones followed by zeros, and not 0.0.0.0</translation>
    </message>
    <message>
        <source>网关无效：须为 0.0.0.0，或 IPV4 地址所在子网内除该地址外的主机地址</source>
        <translation>Invalid gateway: it must be 0.0.0.0 or a host address in the subnet of the IPV4 address other than the address itself</translation>
    </message>
    <message>
        <source>正在获取单板参数,请稍后...</source>
        <translation>Getting board parameters, please wait...</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>请先在设备列表中选择设备</source>
        <translation>Select a device in the device list first</translation>
    </message>
    <message>
        <source>该设备的IP地址与列表中的其他设备相同,不读写其单板参数;请先修改网络参数,为其设置独立的IP地址</source>
        <translation>Another listed device has the same IP address: this device's board parameters are neither read nor written. Give it an IP address of its own first (modify its network parameters).</translation>
    </message>
    <message>
        <source>获取单板参数失败！</source>
        <translation>Failed to read board parameters!</translation>
    </message>
    <message>
        <source>修改单板参数成功！</source>
        <translation>Modified board parameters successfully!</translation>
    </message>
    <message>
        <source>修改单板参数失败！</source>
        <translation>Modify board parameters failed!</translation>
    </message>
    <message>
        <source>_修改摄像机参数版本</source>
        <translation>_Modify Camera Parameter Version</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select files</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Please select firmware</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Failed to read firmware</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>File format error</translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation>The device ID does not match,  upgrade failed</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Upgrade firmware %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>获取失败!</source>
        <translation>Acquisition failed!</translation>
    </message>
    <message>
        <source>帧类型或命令类型错误!</source>
        <translation>Frame type or command type error!</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>未锁定</source>
        <translation>Unlocked</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>不支持定位</source>
        <translation>Location not supported</translation>
    </message>
    <message>
        <source>未搜到星</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>不支持姿态获取</source>
        <translation>Posture  acquisition not supported</translation>
    </message>
    <message>
        <source>磁力计未校准</source>
        <translation>Magnetometer not calibrated</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Connected radar timeout</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Send failed</translation>
    </message>
    <message>
        <source>发送完成</source>
        <translation>Send Finish</translation>
    </message>
    <message>
        <source>选择存储文件</source>
        <translation>Please Select Save File</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Open File Failed</translation>
    </message>
    <message>
        <source>写入文件失败</source>
        <translation>Write File Failed</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Export Finish</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Save successfully !</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Save failed!</translation>
    </message>
    <message>
        <source>参数文件异常!长度</source>
        <translation>Parameter file is abnormal! Length</translation>
    </message>
    <message>
        <source>是否导入参数？导入参数需要重启雷达，请等待一段时间</source>
        <translation>Do you want to import parameters? Importing parameters requires radar restart. Please wait for a while</translation>
    </message>
    <message>
        <source>参数文件异常!校验值异常</source>
        <translation>Parameter file is abnormal! Abnormal check value</translation>
    </message>
    <message>
        <source>参数文件异常!长度异常</source>
        <translation>Parameter file is abnormal! Length anomaly</translation>
    </message>
    <message>
        <source>雷达:%1</source>
        <translation>Radar:%1</translation>
    </message>
    <message>
        <source>导入参数成功!</source>
        <translation>Imported parameters successfully !</translation>
    </message>
    <message>
        <source>网络参数导入失败!</source>
        <translation>Network parameter import failed!</translation>
    </message>
    <message>
        <source>单板参数导入失败!</source>
        <translation>Import board parameters failed!</translation>
    </message>
    <message>
        <source>参数文件的设备类型与所选设备不符!</source>
        <translation>The parameter file is for another kind of device!</translation>
    </message>
    <message>
        <source>未读取到所选设备的单板参数!</source>
        <translation>The board parameters of the selected device have not been read!</translation>
    </message>
    <message>
        <source>正在导入参数,请等待导入结束!</source>
        <translation>Importing parameters, please wait until the import ends!</translation>
    </message>
</context>
<context>
    <name>VzFirmwareUpdaterNew</name>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>升级数据包反馈--错误有效长度</source>
        <translation>Upgrade packet feedback - incorrect effective length</translation>
    </message>
    <message>
        <source>升级数据包反馈--CRC校验错误</source>
        <translation>Upgrade packet feedback - CRC check error</translation>
    </message>
    <message>
        <source>升级数据包反馈--MD5不一致</source>
        <translation>Upgrade packet feedback - MD5 mismatch</translation>
    </message>
    <message>
        <source>升级数据包反馈--当前通道的帧序号错误</source>
        <translation>Upgrade packet feedback - The frame number of the current channel is incorrect</translation>
    </message>
    <message>
        <source>升级文件校验--文件长度异常</source>
        <translation>Upgrade file verification - abnormal file length</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件创建异常</source>
        <translation>Upgrade file verification - internal file creation exception</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件MD5校验失败</source>
        <translation>Upgrade file verification - Internal file MD5 verification failed</translation>
    </message>
    <message>
        <source>协议确认反馈--CRC校验错误</source>
        <translation>Protocol Confirmation Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议确认反馈--错误有效长度</source>
        <translation>Protocol Confirmation Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议确认反馈--MD5不一致</source>
        <translation>Protocol Confirmation Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议确认反馈--单帧长度设置异常</source>
        <translation>Protocol Confirmation Feedback - Abnormal Single Frame Length Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--通道个数设置错误</source>
        <translation>Protocol Confirmation Feedback - Incorrect Channel Count Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--内部内存错误</source>
        <translation>Protocol Confirmation Feedback - Internal Memory Error</translation>
    </message>
    <message>
        <source>协议获取反馈--CRC校验错误</source>
        <translation>Get Portocol Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议获取反馈--DEV FLAG不一致校验错误</source>
        <translation>Get Portocol Feedback-DEV FLAG Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--VER CTL版本不匹配</source>
        <translation>Get Portocol Feedback-VER CTL Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--错误有效长度</source>
        <translation>Get Portocol Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议获取反馈--MD5不一致</source>
        <translation>Get Portocol Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--检测到相同文件</source>
        <translation>Get Portocol Feedback-Detected Identical Files</translation>
    </message>
    <message>
        <source>协议获取反馈--断点续传</source>
        <translation>Get Portocol Feedback-Resume From Breakpoint</translation>
    </message>
    <message>
        <source>协议获取反馈--版本过老</source>
        <translation>Get Portocol Feedback-Old Version</translation>
    </message>
    <message>
        <source>升级连接多次断开</source>
        <translation>The upgrade connection was lost too many times</translation>
    </message>
</context>
<context>
    <name>VzUpgradeThread</name>
    <message>
        <source>设备%1正在升级,请等待其升级结束后再试</source>
        <translation>Device %1 is already being upgraded; try again when that upgrade has ended</translation>
    </message>
</context>
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation>Modification successfully</translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation>Switchover successfully</translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation>Modification failed</translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation>Modification timeout</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>绑定的IP地址不在本机任何网卡上</source>
        <translation>The binding IP address is not on any network interface of this computer</translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation>North</translation>
    </message>
    <message>
        <source>东北</source>
        <translation>Northeast</translation>
    </message>
    <message>
        <source>东</source>
        <translation>East</translation>
    </message>
    <message>
        <source>东南</source>
        <translation>Southeast</translation>
    </message>
    <message>
        <source>南</source>
        <translation>South</translation>
    </message>
    <message>
        <source>西南</source>
        <translation>Southwest</translation>
    </message>
    <message>
        <source>西</source>
        <translation>West</translation>
    </message>
    <message>
        <source>西北</source>
        <translation>Northwest</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Undefined</translation>
    </message>
</context>
<context>
    <name>vzConfigRadar</name>
    <message>
        <source>开始处理</source>
        <translation>Start to process</translation>
    </message>
    <message>
        <source>停止操作</source>
        <translation>Stop operation</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Connected radar timeout</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connect successfully</translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation>Send successfully</translation>
    </message>
    <message>
        <source>获取参数成功</source>
        <translation>Successfully obtained parameters</translation>
    </message>
    <message>
        <source>写入参数完成</source>
        <translation>Writing parameters completed</translation>
    </message>
    <message>
        <source>配置参数成功</source>
        <translation>Parameter configuration successful</translation>
    </message>
    <message>
        <source>接收配置参数返回:%1</source>
        <translation>Received configuration parameter return:%1</translation>
    </message>
    <message>
        <source>接收配置参数返回超时:%1</source>
        <translation>Receiving configuration parameters returned timeout:%1</translation>
    </message>
    <message>
        <source>设置重启成功失败</source>
        <translation>Setting reboot failed successfully</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Send failed</translation>
    </message>
    <message>
        <source>获取的参数无效</source>
        <translation>The parameters obtained are invalid</translation>
    </message>
    <message>
        <source>配置参数失败</source>
        <translation>Parameter configuration failed</translation>
    </message>
</context>
<context>
    <name>vzNormalSingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单板参数</source>
        <translation>Board parameters</translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation>Azimuth:</translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation>Radar roll angle:</translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation>Radar pitch angle:</translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation>Radar longitude:</translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation>Radar latitude:</translation>
    </message>
    <message>
        <source>雷达高度:</source>
        <translation>Radar height:</translation>
    </message>
    <message>
        <source>雷达水平偏移角度:</source>
        <translation>Radar horizontal offset angle:</translation>
    </message>
    <message>
        <source>频点:</source>
        <translation>Frequency band:</translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>yyyy/MM/dd HH:mm:ss</source>
        <translation>yyyy/MM/dd HH:mm:ss</translation>
    </message>
    <message>
        <source>对时方式</source>
        <translation>Timing mode</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>NTP对时</source>
        <translation>NTP timing</translation>
    </message>
    <message>
        <source>GPS对时</source>
        <translation>GPS timing</translation>
    </message>
    <message>
        <source>PTP对时</source>
        <translation>PTP timing</translation>
    </message>
    <message>
        <source>近距离横穿使能</source>
        <translation>Near distance crossing enable</translation>
    </message>
    <message>
        <source>频点个数</source>
        <translation>Number of frequency band</translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation>Synchronize system time</translation>
    </message>
    <message>
        <source>检测门限:</source>
        <translation>Detection threshold:</translation>
    </message>
    <message>
        <source>CFAR门限:</source>
        <translation>CFAR threshold:</translation>
    </message>
    <message>
        <source>距离单元:</source>
        <translation>D istance unit:</translation>
    </message>
    <message>
        <source>杂波单元数:</source>
        <translation>Number of clutter units:</translation>
    </message>
    <message>
        <source>滤波单元数:</source>
        <translation>Number of filtering units:</translation>
    </message>
    <message>
        <source>积累周期:</source>
        <translation>Accumulation cycle:</translation>
    </message>
    <message>
        <source>2048</source>
        <translation>2048</translation>
    </message>
    <message>
        <source>1024</source>
        <translation>1024</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>低帧率</source>
        <translation>Low frame rate</translation>
    </message>
    <message>
        <source>高帧率</source>
        <translation>High frame rate</translation>
    </message>
    <message>
        <source>遗忘因子(帧):</source>
        <translation>Forgetting factor (frame):</translation>
    </message>
    <message>
        <source>天线指向:</source>
        <translation>Direction of antenna:</translation>
    </message>
    <message>
        <source>自动扫描</source>
        <translation>Auto scan</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>雷达自检状态:</source>
        <translation>Radar self check status:</translation>
    </message>
    <message>
        <source>功率:</source>
        <translation>Power:</translation>
    </message>
    <message>
        <source>跟踪灵敏度:</source>
        <translation>Tracking sensitivity:</translation>
    </message>
    <message>
        <source>杂波图多普勒单元:</source>
        <translation>Clutter Doppler Unit:</translation>
    </message>
    <message>
        <source>横穿门限:</source>
        <translation>Cross threshold:</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>VTUNE1</source>
        <translation>VTUNE1</translation>
    </message>
    <message>
        <source>VTUNE2</source>
        <translation>VTUNE2</translation>
    </message>
    <message>
        <source>横穿使能</source>
        <translation>Crossing enable</translation>
    </message>
    <message>
        <source>雷达校时测试</source>
        <translation>Radar timing test</translation>
    </message>
    <message>
        <source>波形模式</source>
        <translation>Waveform mode</translation>
    </message>
    <message>
        <source>安装俯仰角</source>
        <translation>Installation pitch angle</translation>
    </message>
    <message>
        <source>0.1°</source>
        <translation>0.1°</translation>
    </message>
    <message>
        <source>安装高度</source>
        <translation>Installation height</translation>
    </message>
    <message>
        <source>0.1m</source>
        <translation>0.1m</translation>
    </message>
    <message>
        <source>CFAR1门限:</source>
        <translation>CFAR1 threshold:</translation>
    </message>
    <message>
        <source>CFAR2门限:</source>
        <translation>CFAR2 threshold:</translation>
    </message>
    <message>
        <source>AZIM:</source>
        <translation>AZIM:</translation>
    </message>
    <message>
        <source>DFFT:</source>
        <translation>DFFT:</translation>
    </message>
    <message>
        <source>微波板版本:</source>
        <translation>Microwave board version:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>600米</source>
        <translation>600m</translation>
    </message>
    <message>
        <source>500米</source>
        <translation>500m</translation>
    </message>
    <message>
        <source>400米</source>
        <translation>400m</translation>
    </message>
    <message>
        <source>350米</source>
        <translation>350m</translation>
    </message>
    <message>
        <source>300米</source>
        <translation>300m</translation>
    </message>
    <message>
        <source>250米</source>
        <translation>250m</translation>
    </message>
    <message>
        <source>200米</source>
        <translation>200m</translation>
    </message>
    <message>
        <source>150米</source>
        <translation>150m</translation>
    </message>
    <message>
        <source>100米</source>
        <translation>100m</translation>
    </message>
    <message>
        <source>50米</source>
        <translation>50m</translation>
    </message>
    <message>
        <source>旧波形</source>
        <translation>Old waveform</translation>
    </message>
    <message>
        <source>新波形</source>
        <translation>New waveform</translation>
    </message>
</context>
<context>
    <name>VzDeviceAdressInputDlg</name>
    <message>
        <source>添加设备</source>
        <translation>Add Devices</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vzReadMeDialog</name>
    <message>
        <source>更新日志</source>
        <translation>Update log</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vzTestTimeDialog</name>
    <message>
        <source>雷达校时测试</source>
        <translation>Radar timing test</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>设置/下发</source>
        <translation>Set/Launch</translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation>Type of operation</translation>
    </message>
    <message>
        <source>ptp</source>
        <translation>ptp</translation>
    </message>
    <message>
        <source>gps</source>
        <translation>gps</translation>
    </message>
    <message>
        <source>ntp</source>
        <translation>ntp</translation>
    </message>
    <message>
        <source>获取时间、时区</source>
        <translation>Get the time and time zone</translation>
    </message>
    <message>
        <source>修改系统时间</source>
        <translation>Modify the system time</translation>
    </message>
    <message>
        <source>NTP服务器地址</source>
        <translation>NTP server address</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time：</translation>
    </message>
    <message>
        <source>获取本地时间</source>
        <translation>Get local time</translation>
    </message>
    <message>
        <source>获取间隔:</source>
        <translation>Get interval:</translation>
    </message>
    <message>
        <source>雷达响应</source>
        <translation>Radar response</translation>
    </message>
    <message>
        <source>时区:</source>
        <translation>Time zone:</translation>
    </message>
    <message>
        <source>错误码:</source>
        <translation>Error code:</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Connected radar timeout</translation>
    </message>
    <message>
        <source>雷达响应超时</source>
        <translation>Radar response timeout</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>帧类型或命令错误</source>
        <translation>Frame type or command error</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>valid</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>invalid</translation>
    </message>
    <message>
        <source>无错误</source>
        <translation>No error</translation>
    </message>
    <message>
        <source>不支持的操作类型</source>
        <translation>Unsupported operation type</translation>
    </message>
    <message>
        <source>IP校验错误</source>
        <translation>IP verification error</translation>
    </message>
</context>
<context>
    <name>vzMaintenanceBoardSingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运维模块单板参数</source>
        <translation>Operation and maintenance module board parameters</translation>
    </message>
    <message>
        <source>串口1波特率：</source>
        <translation>Baud rate of serial port 1:</translation>
    </message>
    <message>
        <source>路口ID：</source>
        <translation>Intersection ID:</translation>
    </message>
    <message>
        <source>继电器1</source>
        <translation>Electric relay 1</translation>
    </message>
    <message>
        <source>继电器2</source>
        <translation>Electric relay 2</translation>
    </message>
    <message>
        <source>串口2波特率：</source>
        <translation>Baud rate of serial port 2:</translation>
    </message>
    <message>
        <source>心跳包频率：</source>
        <translation>Frequency of heartbeat packet :</translation>
    </message>
    <message>
        <source>SIM卡序列号：</source>
        <translation>SIM card serial number:</translation>
    </message>
    <message>
        <source>串口3波特率：</source>
        <translation>Baud rate of serial port 3:</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>Server IP:</translation>
    </message>
    <message>
        <source>串口4波特率：</source>
        <translation>Baud rate of serial port 4:</translation>
    </message>
    <message>
        <source>服务器端口：</source>
        <translation>Server port:</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>56000</source>
        <translation>56000</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>128000</source>
        <translation>128000</translation>
    </message>
    <message>
        <source>256000</source>
        <translation>256000</translation>
    </message>
</context>
<context>
    <name>vzVORTASingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VORTA/ARM单板参数</source>
        <translation>VORTA/ARM board parameters</translation>
    </message>
    <message>
        <source>内网口IP:</source>
        <translation>Internal network port IP:</translation>
    </message>
    <message>
        <source>内网口子网掩码:</source>
        <translation>Internal network port subnet mask:</translation>
    </message>
    <message>
        <source>内网口网关:</source>
        <translation>Internal network port gateway:</translation>
    </message>
    <message>
        <source>平台主地址（IP或域名）:</source>
        <translation>Platform main address (IP or domain name):</translation>
    </message>
    <message>
        <source>平台主端口:</source>
        <translation>Platform main port:</translation>
    </message>
    <message>
        <source>平台备地址（IP或域名）:</source>
        <translation>Platform backup address (IP or domain name):</translation>
    </message>
    <message>
        <source>平台备端口:</source>
        <translation>Platform backup port:</translation>
    </message>
    <message>
        <source>平台配置服务器地址:</source>
        <translation>Platform configuration server address:</translation>
    </message>
    <message>
        <source>平台配置端口:</source>
        <translation>Platform configuration port:</translation>
    </message>
    <message>
        <source>算法主地址:</source>
        <translation>Algorithm main address:</translation>
    </message>
    <message>
        <source>算法主端口:</source>
        <translation>Algorithm main port:</translation>
    </message>
    <message>
        <source>算法备地址:</source>
        <translation>Algorithm backup address:</translation>
    </message>
    <message>
        <source>算法备端口:</source>
        <translation>Algorithm backup port:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time：</translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation>Synchronize system time</translation>
    </message>
    <message>
        <source>ntp时间服务器:</source>
        <translation>NTP server:</translation>
    </message>
    <message>
        <source>NTP开关</source>
        <translation>NTP switch</translation>
    </message>
    <message>
        <source>故障检测开关</source>
        <translation>Fault detection switch</translation>
    </message>
    <message>
        <source>红灯全灭开关</source>
        <translation>Red light all out switch</translation>
    </message>
    <message>
        <source>黄闪模块功能</source>
        <translation>Yellow flashing module function</translation>
    </message>
    <message>
        <source>绿冲突开关</source>
        <translation>Green conflict switch</translation>
    </message>
    <message>
        <source>红绿冲突开关</source>
        <translation>Red and green conflict switch</translation>
    </message>
    <message>
        <source>故障检测方式:</source>
        <translation>Fault detection method:</translation>
    </message>
    <message>
        <source>电压检测</source>
        <translation>Voltage detection</translation>
    </message>
    <message>
        <source>电流检测</source>
        <translation>Current detection</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>电流阈值:</source>
        <translation>Current threshold:</translation>
    </message>
    <message>
        <source>检测器故障次数:</source>
        <translation>Number of detector failures:</translation>
    </message>
    <message>
        <source>故障检测次数:</source>
        <translation>Number of fault detections:</translation>
    </message>
    <message>
        <source>故障动作:</source>
        <translation>Fault:</translation>
    </message>
    <message>
        <source>降级黄闪</source>
        <translation>Degraded yellow flashing</translation>
    </message>
    <message>
        <source>不降级只上报</source>
        <translation>Not downgraded, only reported</translation>
    </message>
    <message>
        <source>灯板版本:</source>
        <translation>light board version:</translation>
    </message>
    <message>
        <source>红绿冲突检测动作:</source>
        <translation>Red green conflict detection action:</translation>
    </message>
    <message>
        <source>降级且上报</source>
        <translation>Downgrade and report</translation>
    </message>
    <message>
        <source>绿冲突检测动作:</source>
        <translation>Green conflict detection action:</translation>
    </message>
    <message>
        <source>绿灯故障检测动作:</source>
        <translation>Green light fault detection action:</translation>
    </message>
    <message>
        <source>红灯全灭检测动作:</source>
        <translation>Red light extinction detection action:</translation>
    </message>
    <message>
        <source>红灯故障检测动作:</source>
        <translation>Red light fault detection action:</translation>
    </message>
    <message>
        <source>黄灯故障检测动作:</source>
        <translation>Yellow light fault detection action:</translation>
    </message>
    <message>
        <source>公交优先的校验位:</source>
        <translation>Checkpoint for bus priority:</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd verification</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even verification</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>No verification</translation>
    </message>
    <message>
        <source>公交优先的通信类型:</source>
        <translation>Communication types for bus priority:</translation>
    </message>
    <message>
        <source>IO</source>
        <translation>IO</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>网口</source>
        <translation>Network port</translation>
    </message>
    <message>
        <source>公交优先的端口:</source>
        <translation>Bus priority ports:</translation>
    </message>
    <message>
        <source>公交优先的ip地址:</source>
        <translation>Bus priority IP address:</translation>
    </message>
    <message>
        <source>公交优先的数据位:</source>
        <translation>Data bits for bus priority:</translation>
    </message>
    <message>
        <source>公交优先的串口波特率:</source>
        <translation>Serial port baud rate for bus priority:</translation>
    </message>
    <message>
        <source>公交优先最大值:</source>
        <translation>Maximum priority for public transportation:</translation>
    </message>
    <message>
        <source>保留公交优先的停止位:</source>
        <translation>Reserve bus priority parking spaces:</translation>
    </message>
    <message>
        <source>配置延迟生效时间:</source>
        <translation>Configure delay effective time:</translation>
    </message>
</context>
<context>
    <name>vzGreenRoadTypeDialog</name>
    <message>
        <source>文件类型选择</source>
        <translation>文件类型选择</translation>
    </message>
    <message>
        <source>单点配置</source>
        <translation>单点配置</translation>
    </message>
    <message>
        <source>绿波配置</source>
        <translation>绿波配置</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vzLmRoadConfigVisitorThread</name>
    <message>
        <source>上传车道连接错误</source>
        <translation>Upload lane connection error</translation>
    </message>
    <message>
        <source>上传车道等待回复超时</source>
        <translation>Upload lane waiting for reply timeout</translation>
    </message>
    <message>
        <source>上传车道收到无效回复</source>
        <translation>上传车道收到无效回复</translation>
    </message>
    <message>
        <source>正在写入或读取雷达参数,稍后再试</source>
        <translation>Writing or reading radar parameters, try again later</translation>
    </message>
    <message>
        <source>上传车道未知错误</source>
        <translation>上传车道未知错误</translation>
    </message>
    <message>
        <source>下载车道连接错误</source>
        <translation>下载车道连接错误</translation>
    </message>
    <message>
        <source>下载车道等待数据超时</source>
        <translation>下载车道等待数据超时</translation>
    </message>
    <message>
        <source>下载车道收到错误数据包</source>
        <translation>下载车道收到错误数据包</translation>
    </message>
    <message>
        <source>下载车道收到数据包序号错误</source>
        <translation>下载车道收到数据包序号错误</translation>
    </message>
    <message>
        <source>下载车道数据文件大小不匹配</source>
        <translation>下载车道数据文件大小不匹配</translation>
    </message>
    <message>
        <source>下载车道校验错误</source>
        <translation>下载车道校验错误</translation>
    </message>
    <message>
        <source>下载车道未知错误</source>
        <translation>下载车道未知错误</translation>
    </message>
    <message>
        <source>下载成功，保存失败</source>
        <translation>Download successful, save failed</translation>
    </message>
    <message>
        <source>加载配置文件错误</source>
        <translation>加载配置文件错误</translation>
    </message>
</context>
<context>
    <name>vzVortaFileGet</name>
    <message>
        <source>VORTA正常收到文件</source>
        <translation>VORTA正常收到文件</translation>
    </message>
    <message>
        <source>产品类型错误</source>
        <translation>Product type error</translation>
    </message>
    <message>
        <source>参数类型错误</source>
        <translation>Parameter type error</translation>
    </message>
    <message>
        <source>文件类型错误</source>
        <translation>File type error</translation>
    </message>
    <message>
        <source>校验码错误</source>
        <translation>Verification code error</translation>
    </message>
    <message>
        <source>配置文件不存在</source>
        <translation>The configuration file does not exist</translation>
    </message>
    <message>
        <source>配置文件读取错误</source>
        <translation>Configuration file read error</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>File format error</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unkown error</translation>
    </message>
    <message>
        <source>单点</source>
        <translation>单点</translation>
    </message>
    <message>
        <source>绿波</source>
        <translation>绿波</translation>
    </message>
    <message>
        <source>下载文件异常/连接雷达异常</source>
        <translation>Download file exception/connection radar exception</translation>
    </message>
    <message>
        <source>下发完成，%1个文件失败</source>
        <translation>Upload completed, %1 file(s) failed</translation>
    </message>
    <message>
        <source>下发完成</source>
        <translation>下发完成</translation>
    </message>
    <message>
        <source>获取完成，%1个文件失败</source>
        <translation>Get completed, %1 file(s) failed</translation>
    </message>
    <message>
        <source>获取完成</source>
        <translation>Get completed</translation>
    </message>
    <message>
        <source>%1 未找到，请检查后再试</source>
        <translation>%1 未找到，请检查后再试</translation>
    </message>
    <message>
        <source>%1 打开失败，请检查后再试</source>
        <translation>%1 打开失败，请检查后再试</translation>
    </message>
    <message>
        <source>%1 文件过大</source>
        <translation>%1 file too large</translation>
    </message>
    <message>
        <source>%1获取失败,分包缺失或乱序</source>
        <translation>%1 failed to obtain, parts missing or out of order</translation>
    </message>
    <message>
        <source>%1获取失败,错误码:%2</source>
        <translation>%1 failed to obtain, error code:%2</translation>
    </message>
    <message>
        <source>%1获取成功</source>
        <translation>%1. Successfully obtained</translation>
    </message>
    <message>
        <source>%1下发成功</source>
        <translation>%1下发成功</translation>
    </message>
    <message>
        <source>%1下发失败,错误码:%2</source>
        <translation>%1下发失败,错误码:%2</translation>
    </message>
    <message>
        <source>%1接收成功</source>
        <translation>%1Received successfully</translation>
    </message>
    <message>
        <source>%1保存失败</source>
        <translation>%1 save failed</translation>
    </message>
</context>
<context>
    <name>vzCameraParamFormeDialog</name>
    <message>
        <source>摄像机参数</source>
        <translation>Camera parameter</translation>
    </message>
</context>
<context>
    <name>vzCameraShowInfoParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>摄像机网络参数</source>
        <translation>Camera network parameters</translation>
    </message>
    <message>
        <source>处理版类型:</source>
        <translation>Processing board type:</translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>参数:</source>
        <translation>parameter:</translation>
    </message>
    <message>
        <source>定焦</source>
        <translation>Fixed focus</translation>
    </message>
    <message>
        <source>变焦</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>sersor类型:</source>
        <translation>Senseor type:</translation>
    </message>
    <message>
        <source>变焦距离:</source>
        <translation>Zoom range:</translation>
    </message>
    <message>
        <source>50mm</source>
        <translation>50mm</translation>
    </message>
    <message>
        <source>120mm</source>
        <translation>120mm</translation>
    </message>
    <message>
        <source>命名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>网关:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>sc450l</source>
        <translation>sc450l</translation>
    </message>
    <message>
        <source>sc800sl</source>
        <translation>sc800sl</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation>New Update Protocol</translation>
    </message>
    <message>
        <source>升级摄像机</source>
        <translation>Upgrade camera</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select files</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Please select firmware</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Failed to read firmware</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>File format error</translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation>The device ID does not match,  upgrade failed</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Upgrade firmware %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
</context>
<context>
    <name>vzBatchProcess</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>绑定IP:</source>
        <translation>Bind IP:</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>导入雷达IP信息</source>
        <translation>Import radar IP</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>下载车道</source>
        <translation>Download Road file</translation>
    </message>
    <message>
        <source>上传车道</source>
        <translation>Upload road file</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>打开雷达SSH</source>
        <translation>Enable SSH</translation>
    </message>
    <message>
        <source>关闭雷达SSH</source>
        <translation>Close SSH</translation>
    </message>
    <message>
        <source>下载VORTA备份</source>
        <translation>Download VORTA backup</translation>
    </message>
    <message>
        <source>下载绿波至电脑</source>
        <translation>Download green wave config</translation>
    </message>
    <message>
        <source>上传绿波至VORTA</source>
        <translation>Upload green wave config</translation>
    </message>
    <message>
        <source>开始处理</source>
        <translation>Start Processing</translation>
    </message>
    <message>
        <source>旧协议升级</source>
        <translation>Old protocol upgrade</translation>
    </message>
    <message>
        <source>新协议升级</source>
        <translation>New protocol upgrade</translation>
    </message>
    <message>
        <source>升级固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>版本文件:</source>
        <translation>Version：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>配置端口:</source>
        <translation>Configuration port：</translation>
    </message>
    <message>
        <source>升级端口:</source>
        <translation>Upgrade port:</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>当前版本</source>
        <translation>Current version</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>state</translation>
    </message>
    <message>
        <source>版本升级进度</source>
        <translation>Version upgrade progress</translation>
    </message>
    <message>
        <source>选择设备文件</source>
        <translation>Select device file</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>读取数据失败</source>
        <translation>Read data failed</translation>
    </message>
    <message>
        <source>获取信息完成</source>
        <translation>Get information completely</translation>
    </message>
    <message>
        <source>地址列表超过%1个地址,未导入</source>
        <translation>The address list holds more than %1 addresses; nothing was imported</translation>
    </message>
    <message>
        <source>固件文件过大,最大%1字节</source>
        <translation>The firmware file is too large: at most %1 bytes</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select files</translation>
    </message>
    <message>
        <source>无有效雷达</source>
        <translation>No effective radar</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Please select firmware</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Failed to read firmware</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>File format error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>%1设备标识与版本文件设备标识不符,是否继续？</source>
        <translation>%1The device identifier does not match the version file device identifier. Do you want to continue?</translation>
    </message>
    <message>
        <source>选择路径</source>
        <translation>Select path</translation>
    </message>
    <message>
        <source>正在升级</source>
        <translation>Upgrading in progress</translation>
    </message>
    <message>
        <source>地址与其他行相同,未处理</source>
        <translation>Address shared with another row, not processed</translation>
    </message>
    <message>
        <source>等待处理</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Upgrade firmware %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>正在上传车道</source>
        <translation>uploading road file</translation>
    </message>
    <message>
        <source>正在下载车道</source>
        <translation>downloading road file</translation>
    </message>
    <message>
        <source>下载车道成功</source>
        <translation>Download road file successfully</translation>
    </message>
    <message>
        <source>上传车道成功</source>
        <translation>upload road file successfully</translation>
    </message>
</context>
<context>
    <name>VzDeviceTextLimit</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>设备无法保存这些字符，请删除后再写入：%1</source>
        <translation>The device cannot store these characters; remove them and write again: %1</translation>
    </message>
</context>
</TS>
